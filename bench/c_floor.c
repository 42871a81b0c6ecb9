// SPDX-License-Identifier: MIT
/* The floor that sortlist's start-up and dialogue are measured against: the
 * same dialogue in plain C, as little as that takes. Standard output is
 * unbuffered, so each line, prompt and field is one write; values are read
 * with scanf. It knows only plain decimal integers and stops at the first
 * failed read, so it stands in for sortlist only on seven good values. */
#include <stdio.h>
#include <stdlib.h>

struct node {
  int value;
  struct node* next;
  struct node* prev;
};

static void put(const char* text) { fputs(text, stdout); }

static struct node* read_node(const char* prompt) {
  struct node* node = calloc(1, sizeof *node);
  if (node == NULL) exit(1);
  put(prompt);
  if (scanf("%d", &node->value) != 1) exit(1);
  return node;
}

static struct node* insert_sorted(struct node* head, struct node* node) {
  struct node* cursor = head;
  if (head->value >= node->value) {
    put("putting at front\n");
    node->next = head;
    head->prev = node;
    return node;
  }
  while (cursor->next != NULL && cursor->next->value < node->value) cursor = cursor->next;
  if (cursor->next == NULL) {
    put("putting at end\n");
  } else {
    put("putting somewhere between\n");
    cursor->next->prev = node;
  }
  node->next = cursor->next;
  node->prev = cursor;
  cursor->next = node;
  return head;
}

int main(void) {
  struct node *head, *second, *cursor;
  int count;

  setvbuf(stdout, NULL, _IONBF, 0);
  put("The program is beginning.\n");
  put("The user will need to insert 7 integers. As they enter numbers, a linked list will be "
      "created and then printed.\n");
  head = read_node("Please insert the first value: ");
  second = read_node("Please insert the second value: ");
  if (head->value >= second->value) {
    second->next = head;
    head->prev = second;
    head = second;
  } else {
    head->next = second;
    second->prev = head;
  }
  put("The first two nodes are created. Adding the rest of the list.\n");
  for (count = 0; count < 5; ++count) {
    head = insert_sorted(head, read_node("You really need to insert an integer: "));
  }
  put("The completed list is being printed.\n");
  for (cursor = head; cursor != NULL; cursor = cursor->next) printf("%11d", cursor->value);
  put("\n");
  put("The program is terminating normally.\n");
  return 0;
}
